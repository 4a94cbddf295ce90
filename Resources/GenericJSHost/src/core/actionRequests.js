"use strict";

const { storeFormValues } = require("./storedFormValues");
const { takeFormValues, changeFormFields } = require("./formInput");
const { loadNextPage } = require("./pageWait");
const { runAction } = require("./actionKinds");

// The action ids the launcher reserves for what is not an action of the
// command's own: the search text, the form's fields, the next page, the first
// view, and Return in a form.
const reservedID = Object.freeze({
  search: "__kestrovane-search__",
  root: "__kestrovane-root__",
  formChange: "__kestrovane-form-change__",
  loadMore: "__kestrovane-load-more__",
  submit: "submit",
});

async function search(view, query, list) {
  const changed = query !== view.searchText;
  view.searchText = query;
  if (changed && typeof list?.props.onSearchTextChange === "function") {
    await list.props.onSearchTextChange(query);
  }
}

// A form's first action, of any kind, is the one Return runs.
function submitAction(session, view) {
  const { actions, form, fields } = session.document(view);
  const action = form ? actions.values().next().value : undefined;
  return action ? { action, view, fields } : undefined;
}

// The views below the top still answer for the actions of their items. The action
// comes with the fields of the view that holds it, read after the values were taken.
function findAction(session, actionID) {
  for (const view of [...session.navigation.views].reverse()) {
    const { actions, fields } = session.document(view);
    const action = actions.get(actionID);
    if (action) {
      return { action, view, fields };
    }
  }
  return undefined;
}

// Carries out the launcher's request `actionID` on the session's top view,
// with `values` it sent: a reserved request, else the action of that id.
async function performAction(session, actionID, values) {
  const { navigation, state } = session;
  if (!navigation) {
    return;
  }
  const view = navigation.top;
  switch (actionID) {
    case reservedID.search:
      await search(view, String(values.query ?? ""), session.document(view).list);
      return;
    case reservedID.formChange:
      await changeFormFields(view, session.document(view).fields, values);
      return;
    case reservedID.loadMore:
      await loadNextPage(view, { navigation, listOf: (shown) => session.document(shown).list, timers: session.timers });
      return;
    default:
      break;
  }
  takeFormValues(view, session.document(view).fields, values);
  const found = actionID === reservedID.submit ? submitAction(session, view) : findAction(session, actionID);
  if (!found) {
    if (actionID === reservedID.submit) {
      state.addEffect({ kind: "toast", value: "This form has no action to run.", style: "failure" });
    }
    return;
  }
  storeFormValues(state.commandName, found.fields);
  await runAction(found.action, { view: found.view, fields: found.fields, values, state, navigation });
}

module.exports = { performAction, reservedID };

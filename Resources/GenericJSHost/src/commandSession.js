"use strict";

const path = require("node:path");
const React = require("react");
const { hostState } = require("./hostState");
const { buildDocument } = require("./documents");
const { valueFromText } = require("./formValues");
const { Navigation } = require("./navigation");

const reservedID = Object.freeze({
  search: "__kestrovane-search__",
  root: "__kestrovane-root__",
  formChange: "__kestrovane-form-change__",
  submit: "submit",
});

const launchProps = Object.freeze({ arguments: {}, launchType: "userInitiated" });

const nextTurn = () => new Promise((resolve) => setImmediate(resolve));

// Lets React finish: passive effects, the state updates they make and their
// commits. Ends once a whole turn passes without a commit.
async function settle(navigation, turns = 50) {
  if (!navigation) {
    await nextTurn();
    return;
  }
  let commits = navigation.commits;
  let quietTurns = 0;
  for (let turn = 0; turn < turns && quietTurns < 2; turn += 1) {
    await nextTurn();
    const now = navigation.commits;
    quietTurns = now === commits ? quietTurns + 1 : 0;
    commits = now;
  }
}

function failIfBroken(navigation) {
  const broken = navigation.views.find((view) => view.error !== undefined);
  if (broken) {
    throw broken.error;
  }
}

// The values a form's submit handler receives, by field id: what the launcher
// sent, else the field's current value.
function formValues(fields, sent) {
  const values = {};
  for (const field of fields) {
    if (field.kind !== "description" && field.kind !== "separator") {
      const text = typeof sent[field.id] === "string" ? sent[field.id] : field.text;
      values[field.id] = valueFromText(field.kind, text ?? "");
    }
  }
  return values;
}

// One command of one session: runs it, answers snapshots of what it shows and
// carries out the launcher's actions on it.
class CommandSession {
  constructor(loadCommandModule) {
    this.loadCommandModule = loadCommandModule;
    this.navigation = undefined;
    this.started = false;
  }

  async start(artifactPath, configuration) {
    if (this.started) {
      throw new Error("The command is already running in this session.");
    }
    hostState.reset(configuration);
    const exported = this.loadCommandModule(artifactPath);
    const command = exported?.default ?? exported;
    if (typeof command !== "function") {
      throw new Error(`The command's script ${path.basename(artifactPath)} has no default export to run.`);
    }
    this.started = true;
    if (configuration.commandMode === "no-view") {
      await command(launchProps);
      return this.answer({ type: "none" });
    }
    this.navigation = new Navigation();
    hostState.navigation = this.navigation;
    this.navigation.push(React.createElement(command, launchProps));
    return this.current();
  }

  requireStarted() {
    if (!this.started) {
      throw new Error("This command's session was restarted without its start; run the command again.");
    }
  }

  answer(surface) {
    return { surface, effects: hostState.takeEffects() };
  }

  document(view) {
    failIfBroken(this.navigation);
    return buildDocument(view.root.container.children, view, hostState.configuration.assetsPath);
  }

  // The search bar's dropdown tells the command its first value once, as the
  // command would see it on screen.
  async announceDropdown(view) {
    const { dropdown } = this.document(view);
    if (!dropdown || view.dropdownAnnounced || dropdown.selected === undefined) {
      return;
    }
    view.dropdownAnnounced = true;
    view.dropdownValue = dropdown.selected;
    await dropdown.node.props.onChange?.(dropdown.selected);
    await settle(this.navigation);
  }

  async viewAnswer(view) {
    await settle(this.navigation);
    await this.announceDropdown(view);
    return this.answer(this.document(view).surface);
  }

  async current() {
    this.requireStarted();
    if (!this.navigation) {
      return this.answer({ type: "none" });
    }
    return this.viewAnswer(this.navigation.top);
  }

  async surfaceSnapshot(actionID) {
    this.requireStarted();
    if (this.navigation && actionID === reservedID.root) {
      return this.viewAnswer(this.navigation.rootView);
    }
    return this.current();
  }

  async invoke(actionID, values) {
    this.requireStarted();
    if (!this.navigation) {
      return this.current();
    }
    const view = this.navigation.top;
    switch (actionID) {
      case reservedID.root:
        return this.surfaceSnapshot(actionID);
      case reservedID.search:
        await this.search(view, String(values.query ?? ""));
        return this.current();
      case reservedID.formChange:
        await this.changeForm(view, values);
        return this.current();
      default:
        break;
    }
    this.takeFormValues(view, values);
    const found = actionID === reservedID.submit ? this.submitAction(view) : this.findAction(actionID);
    if (found) {
      await this.run(found.action, found.view, values);
    }
    return this.current();
  }

  async search(view, query) {
    const { list } = this.document(view);
    const changed = query !== view.searchText;
    view.searchText = query;
    if (changed && typeof list?.props.onSearchTextChange === "function") {
      await list.props.onSearchTextChange(query);
    }
  }

  takeFormValues(view, values) {
    const { fields } = this.document(view);
    for (const field of fields) {
      if (typeof values[field.id] === "string") {
        view.formValues[field.id] = values[field.id];
      }
    }
  }

  async changeForm(view, values) {
    const { fields } = this.document(view);
    for (const field of fields) {
      const text = values[field.id];
      if (typeof text !== "string" || text === field.text) {
        continue;
      }
      view.formValues[field.id] = text;
      await field.node.props.onChange?.(valueFromText(field.kind, text));
    }
  }

  submitAction(view) {
    const { actions } = this.document(view);
    const action = [...actions.values()].find((entry) => entry.record.kind === "submitform");
    return action ? { action, view } : undefined;
  }

  // The views below the top still answer for the actions of their items.
  findAction(actionID) {
    for (const view of [...this.navigation.views].reverse()) {
      const action = this.document(view).actions.get(actionID);
      if (action) {
        return { action, view };
      }
    }
    return undefined;
  }

  async run(action, view, values) {
    const { props } = action.node;
    if (action.dropdownValue !== undefined) {
      view.dropdownValue = action.dropdownValue;
      await props.onChange?.(action.dropdownValue);
      return;
    }
    const target = action.record.target;
    switch (props.actionKind) {
      case "openinbrowser":
      case "open":
      case "openwith":
        if (target) {
          hostState.addEffect({ kind: "open", value: target, ...(action.record.application ? { application: action.record.application } : {}) });
        }
        await props.onOpen?.(target);
        return;
      case "showinfinder":
        if (target) {
          hostState.addEffect({ kind: "open", value: path.dirname(target) });
        }
        await props.onShow?.(target);
        return;
      case "copytoclipboard":
      case "paste":
        hostState.addEffect({ kind: "copy", value: action.record.content ?? "" });
        await (props.onCopy ?? props.onPaste)?.(props.content);
        return;
      case "push":
        if (props.target) {
          this.navigation.push(props.target);
        }
        await props.onPush?.();
        return;
      case "submitform":
        await props.onSubmit?.(formValues(this.document(view).fields, values));
        return;
      default:
        await props.onAction?.();
    }
  }
}

module.exports = { CommandSession, reservedID, settle };

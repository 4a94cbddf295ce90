"use strict";

const path = require("node:path");
const React = require("react");
const { SessionState } = require("./sessionState");
const { buildDocument } = require("../rendering/documents");
const { valueFromText } = require("../rendering/formValueText");
const { readStoredFormValues, storeFormValues } = require("./storedFormValues");
const { Navigation } = require("../rendering/navigation");
const { launchProps } = require("./launchProps");
const { CommandCode } = require("./commandCode");

const reservedID = Object.freeze({
  search: "__kestrovane-search__",
  root: "__kestrovane-root__",
  formChange: "__kestrovane-form-change__",
  loadMore: "__kestrovane-load-more__",
  submit: "submit",
});

// How long a request for the next page waits for it before answering what
// the list shows: the launcher's own wait for content.
const pageWaitMilliseconds = 30000;

const nextTurn = () => new Promise((resolve) => setImmediate(resolve));

// Turns a command without views is given after its code returns: the work it
// started and left running fails within them when it cannot even begin (a
// program that is not installed, a promise rejected at once), and that failure
// is the run's.
const turnsAfterCode = 3;

// Lets React finish: passive effects, the state updates they make and their
// commits. Ends once a whole turn passes without a commit.
async function settle(navigation, turns = 50) {
  if (!navigation) {
    for (let turn = 0; turn < Math.min(turns, turnsAfterCode); turn += 1) {
      await nextTurn();
    }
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
  constructor({ loadCommandModule }) {
    this.loadCommandModule = loadCommandModule;
    this.state = new SessionState();
    this.navigation = undefined;
    this.started = false;
    this.code = new CommandCode(this.state);
  }

  async start(artifactPath, configuration) {
    if (this.started) {
      throw new Error("The command is already running in this session.");
    }
    // The manifest's name, else the script's, which is the name made safe for a file.
    const commandName = configuration.commandName || path.basename(artifactPath, path.extname(artifactPath));
    this.state.start(configuration, commandName);
    const exported = this.loadCommandModule(artifactPath);
    const command = exported?.default ?? exported;
    if (typeof command !== "function") {
      throw new Error(`The command's script ${path.basename(artifactPath)} has no default export to run.`);
    }
    this.started = true;
    const props = launchProps(configuration);
    if (configuration.commandMode === "no-view") {
      return this.respond(() => command(props));
    }
    this.navigation = new Navigation();
    this.state.navigation = this.navigation;
    this.navigation.push(React.createElement(command, props));
    return this.current();
  }

  requireStarted() {
    if (!this.started) {
      throw new Error("This command's session was restarted without its start; run the command again.");
    }
  }

  // Runs a request's work after any open confirmation is answered, and
  // answers what the command shows then: `shown` picks the view.
  async respond(work, { actionID = undefined, shown = () => this.navigation?.top } = {}) {
    this.requireStarted();
    await this.code.answerConfirmation(actionID);
    if (!this.state.confirmations.current) {
      await this.code.run(work);
    }
    return this.answerShown(shown());
  }

  answer(surface) {
    return { surface, effects: this.state.takeEffects() };
  }

  // A confirmation the command asked for is shown before its views.
  async answerShown(view) {
    const { confirmations } = this.state;
    if (view && !confirmations.current) {
      await settle(this.navigation);
      await this.code.run(() => this.announceDropdown(view));
    } else if (!view) {
      await settle(undefined);
    }
    if (confirmations.current) {
      return this.answer(confirmations.current.surface);
    }
    return this.answer(view ? this.document(view).surface : { type: "none" });
  }

  document(view) {
    failIfBroken(this.navigation);
    view.storedFormValues ??= readStoredFormValues(this.state.commandName);
    return buildDocument(view.root.container.children, view, this.state.configuration.assetsPath);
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

  current() {
    return this.respond(() => {});
  }

  surfaceSnapshot(actionID) {
    const shown = () => (actionID === reservedID.root ? this.navigation?.rootView : this.navigation?.top);
    return this.respond(() => {}, { actionID, shown });
  }

  invoke(actionID, values) {
    if (actionID === reservedID.root) {
      return this.surfaceSnapshot(actionID);
    }
    return this.respond(() => this.perform(actionID, values), { actionID });
  }

  async perform(actionID, values) {
    if (!this.navigation) {
      return;
    }
    const view = this.navigation.top;
    switch (actionID) {
      case reservedID.search:
        await this.search(view, String(values.query ?? ""));
        return;
      case reservedID.formChange:
        await this.changeForm(view, values);
        return;
      case reservedID.loadMore:
        await this.loadMore(view);
        return;
      default:
        break;
    }
    this.takeFormValues(view, values);
    const found = actionID === reservedID.submit ? this.submitAction(view) : this.findAction(actionID);
    if (!found) {
      if (actionID === reservedID.submit) {
        this.state.addEffect({ kind: "toast", value: "This form has no action to run.", style: "failure" });
      }
      return;
    }
    storeFormValues(this.state.commandName, this.document(found.view).fields);
    await this.run(found.action, found.view, values);
  }

  async search(view, query) {
    const { list } = this.document(view);
    const changed = query !== view.searchText;
    view.searchText = query;
    if (changed && typeof list?.props.onSearchTextChange === "function") {
      await list.props.onSearchTextChange(query);
    }
  }

  // Asks the list for its next page and waits until the list has it (it no
  // longer says it is loading), for as long as the launcher waits for content.
  async loadMore(view) {
    const pagination = this.document(view).list?.props.pagination;
    if (!pagination?.hasMore || typeof pagination.onLoadMore !== "function") {
      return;
    }
    await pagination.onLoadMore();
    let waiting = true;
    const timer = setTimeout(() => {
      waiting = false;
      this.navigation.committed();
    }, pageWaitMilliseconds);
    try {
      await settle(this.navigation);
      while (waiting && this.document(view).list?.props.isLoading) {
        await this.navigation.nextCommit();
        await settle(this.navigation);
      }
    } finally {
      clearTimeout(timer);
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

  // A form's first action, of any kind, is the one Return runs.
  submitAction(view) {
    const { actions, form } = this.document(view);
    const action = form ? actions.values().next().value : undefined;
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
          this.state.addEffect({ kind: "open", value: target, ...(action.record.application ? { application: action.record.application } : {}) });
        }
        await props.onOpen?.(target);
        return;
      case "showinfinder":
        if (target) {
          this.state.addEffect({ kind: "open", value: path.dirname(target) });
        }
        await props.onShow?.(target);
        return;
      case "copytoclipboard":
        this.state.addEffect({ kind: "copy", value: action.record.content ?? "" });
        await props.onCopy?.(props.content);
        return;
      case "paste":
        this.state.addEffect({ kind: "paste", value: action.record.content ?? "" });
        await props.onPaste?.(props.content);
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

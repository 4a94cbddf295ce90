"use strict";

const path = require("node:path");
const React = require("react");
const { SessionState } = require("./sessionState");
const { buildDocument } = require("../rendering/documents");
const { readStoredFormValues } = require("./storedFormValues");
const { Navigation } = require("../rendering/navigation");
const { launchProps } = require("./launchProps");
const { CommandCode } = require("./commandCode");
const { settle } = require("./viewSettling");
const { performAction, reservedID } = require("./actionRequests");

function failIfBroken(navigation) {
  const broken = navigation.views.find((view) => view.error !== undefined);
  if (broken) {
    throw broken.error;
  }
}

// One command of one session: runs it, answers snapshots of what it shows and
// carries out the launcher's actions on it.
class CommandSession {
  // `timers` ({ setTimeout, clearTimeout }) measure how long a request waits
  // for a list's next page.
  constructor({ loadCommandModule, timers }) {
    this.loadCommandModule = loadCommandModule;
    this.timers = timers;
    this.state = new SessionState();
    this.started = false;
    this.code = new CommandCode(this.state);
  }

  // The command's views, kept in the session's state.
  get navigation() {
    return this.state.navigation;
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
    this.state.navigation = new Navigation();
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
    return this.respond(() => performAction(this, actionID, values), { actionID });
  }
}

module.exports = { CommandSession };

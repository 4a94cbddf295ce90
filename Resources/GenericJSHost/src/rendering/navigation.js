"use strict";

const React = require("react");
const { ViewRoot } = require("./viewRoot");
const { NavigationContext } = require("./navigationContext");
const { hostTypes } = require("./hostComponents");
const { renderFailure } = require("./renderErrors");

// A failure while rendering or in an effect ends the view: the next answer
// reports it.
class ViewErrorBoundary extends React.Component {
  constructor(props) {
    super(props);
    this.state = { failed: false };
  }

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error, info) {
    this.props.view.error = renderFailure(error, info?.componentStack, hostTypes);
  }

  render() {
    return this.state.failed ? null : this.props.children;
  }
}

// One screen of the command: its own React root and what the launcher told it.
class View {
  constructor(element, navigation) {
    this.root = new ViewRoot({ onCommit: () => navigation.committed() });
    this.searchText = "";
    this.formValues = {};
    this.dropdownValue = undefined;
    this.dropdownAnnounced = false;
    this.error = undefined;
    this.root.render(
      React.createElement(
        NavigationContext.Provider,
        { value: navigation.handle },
        React.createElement(ViewErrorBoundary, { view: this }, element),
      ),
    );
  }
}

// The command's stack of views: the first is the command itself, pushes add
// views on top, pops remove them.
class Navigation {
  constructor() {
    this.views = [];
    this.commitWaiters = [];
    this.handle = {
      push: (element) => this.push(element),
      pop: () => this.pop(),
    };
  }

  push(element) {
    this.views.push(new View(element, this));
  }

  pop() {
    if (this.views.length > 1) {
      this.views.pop().root.unmount();
    }
  }

  popToRoot() {
    while (this.views.length > 1) {
      this.pop();
    }
  }

  get top() {
    return this.views[this.views.length - 1];
  }

  get rootView() {
    return this.views[0];
  }

  committed() {
    const waiters = this.commitWaiters;
    this.commitWaiters = [];
    waiters.forEach((resolve) => resolve());
  }

  // Resolves after the next commit of any view.
  nextCommit() {
    return new Promise((resolve) => this.commitWaiters.push(resolve));
  }

  get commits() {
    return this.views.reduce((total, view) => total + view.root.commits, 0);
  }
}

module.exports = { Navigation };

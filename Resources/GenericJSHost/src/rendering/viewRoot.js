"use strict";

const Reconciler = require("react-reconciler");
const { DefaultEventPriority, LegacyRoot } = require("react-reconciler/constants");

// The host tree: plain nodes { type, props, key, children } that the document
// builder reads after every commit.

function ownProps(props) {
  const { children, ...rest } = props;
  return rest;
}

const hostComponentTag = 5;
const hostRootTag = 3;

// The nearest key written by the command: on the element itself or on a
// component between it and its host parent.
function fiberKey(fiber) {
  for (let current = fiber; current; current = current.return) {
    if (current.key !== null && current.key !== undefined) {
      return String(current.key);
    }
    const parent = current.return;
    if (!parent || parent.tag === hostComponentTag || parent.tag === hostRootTag) {
      return undefined;
    }
  }
  return undefined;
}

function insert(list, child, before) {
  const existing = list.indexOf(child);
  if (existing >= 0) {
    list.splice(existing, 1);
  }
  const index = before ? list.indexOf(before) : -1;
  if (index >= 0) {
    list.splice(index, 0, child);
  } else {
    list.push(child);
  }
}

function remove(list, child) {
  const index = list.indexOf(child);
  if (index >= 0) {
    list.splice(index, 1);
  }
}

const hostConfig = {
  supportsMutation: true,
  supportsPersistence: false,
  supportsHydration: false,
  isPrimaryRenderer: true,
  supportsMicrotasks: true,
  scheduleMicrotask: queueMicrotask,
  scheduleTimeout: setTimeout,
  cancelTimeout: clearTimeout,
  noTimeout: -1,

  createInstance: (type, props, _root, _context, fiber) => ({ type, props: ownProps(props), key: fiberKey(fiber), children: [] }),
  createTextInstance: (text) => ({ type: "#text", props: { text }, children: [] }),
  appendInitialChild: (parent, child) => parent.children.push(child),
  appendChild: (parent, child) => insert(parent.children, child),
  appendChildToContainer: (container, child) => insert(container.children, child),
  insertBefore: (parent, child, before) => insert(parent.children, child, before),
  insertInContainerBefore: (container, child, before) => insert(container.children, child, before),
  removeChild: (parent, child) => remove(parent.children, child),
  removeChildFromContainer: (container, child) => remove(container.children, child),
  clearContainer: (container) => {
    container.children = [];
  },
  finalizeInitialChildren: () => false,
  prepareUpdate: () => true,
  commitUpdate: (instance, _payload, _type, _oldProps, newProps, fiber) => {
    instance.props = ownProps(newProps);
    instance.key = fiberKey(fiber);
  },
  commitTextUpdate: (instance, _old, text) => {
    instance.props = { text };
  },
  shouldSetTextContent: () => false,
  resetTextContent: () => {},
  getRootHostContext: () => ({}),
  getChildHostContext: (context) => context,
  getPublicInstance: (instance) => instance,
  prepareForCommit: () => null,
  resetAfterCommit: (container) => {
    container.commits += 1;
    container.onCommit();
  },
  preparePortalMount: () => {},
  getCurrentEventPriority: () => DefaultEventPriority,
  getInstanceFromNode: () => null,
  beforeActiveInstanceBlur: () => {},
  afterActiveInstanceBlur: () => {},
  prepareScopeUpdate: () => {},
  getInstanceFromScope: () => null,
  detachDeletedInstance: () => {},
  hideInstance: () => {},
  unhideInstance: () => {},
  hideTextInstance: () => {},
  unhideTextInstance: () => {},
};

const reconciler = Reconciler(hostConfig);

// One rendered view: a container whose children are the view's top nodes.
// Legacy roots commit synchronously, so an update is visible once it returns.
class ViewRoot {
  constructor({ onCommit = () => {}, onRecoverableError = () => {} } = {}) {
    this.container = { children: [], commits: 0, onCommit };
    this.root = reconciler.createContainer(this.container, LegacyRoot, null, false, null, "", onRecoverableError, null);
  }

  render(element) {
    reconciler.updateContainer(element, this.root, null, null);
  }

  unmount() {
    reconciler.updateContainer(null, this.root, null, null);
  }

  get commits() {
    return this.container.commits;
  }
}

module.exports = { ViewRoot };

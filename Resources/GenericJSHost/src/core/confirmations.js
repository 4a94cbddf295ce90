"use strict";

// The confirmations a command asks for. The request in progress answers with
// the first open one, drawn as a detail with a confirm and a dismiss action;
// the launcher's next request answers it: confirmed only by the confirm action,
// dismissed by anything else (the user left it).

const confirmationActionID = Object.freeze({
  confirm: "__kestrovane-alert-confirm__",
  dismiss: "__kestrovane-alert-dismiss__",
});

const destructive = "destructive";

function actionRecord(id, button, defaultTitle) {
  const record = { id, title: button?.title ? String(button.title) : defaultTitle, kind: "action" };
  if (button?.style === destructive) {
    record.style = destructive;
  }
  return record;
}

class Confirmation {
  constructor(options, settle) {
    this.options = options ?? {};
    this.settle = settle;
  }

  get surface() {
    const { title, message, primaryAction, dismissAction } = this.options;
    return {
      type: "detail",
      detail: {
        title: title ? String(title) : "Are you sure?",
        markdown: message ? String(message) : "",
        isLoading: false,
        metadata: [],
        actions: [
          actionRecord(confirmationActionID.confirm, primaryAction, "OK"),
          actionRecord(confirmationActionID.dismiss, dismissAction, "Cancel"),
        ],
      },
    };
  }
}

class Confirmations {
  constructor() {
    this.open = [];
    this.waiters = [];
  }

  // Resolves with the user's answer once the launcher gives it.
  ask(options) {
    return new Promise((resolve) => {
      this.open.push(new Confirmation(options, resolve));
      const waiters = this.waiters;
      this.waiters = [];
      waiters.forEach((wake) => wake());
    });
  }

  get current() {
    return this.open[0];
  }

  // `opened` resolves once a confirmation is open: at once when one is.
  // `cancel` stops waiting; a request that finished without a confirmation
  // calls it so that no waiter outlives its request.
  whenOpen() {
    if (this.current) {
      return { opened: Promise.resolve(), cancel: () => {} };
    }
    let wake;
    const opened = new Promise((resolve) => {
      wake = resolve;
      this.waiters.push(resolve);
    });
    const cancel = () => {
      this.waiters = this.waiters.filter((waiter) => waiter !== wake);
    };
    return { opened, cancel };
  }

  // Answers the first open confirmation: its button's handler runs first, so
  // that what it does belongs to the request that answered it.
  async answer(confirmed) {
    const confirmation = this.open.shift();
    if (!confirmation) {
      return;
    }
    const { primaryAction, dismissAction } = confirmation.options;
    try {
      await (confirmed ? primaryAction : dismissAction)?.onAction?.();
    } finally {
      confirmation.settle(confirmed);
    }
  }
}

module.exports = { Confirmations, confirmationActionID };

"use strict";

const path = require("node:path");
const { submittedValues } = require("./formInput");

// Runs one action of the command's views by its kind: what the launcher
// carries out itself (opening, copying, pasting) travels as an effect of the
// answer, then the action's own handler runs. `fields` are those of the view
// the action belongs to, `values` what the launcher sent for them.
async function runAction(action, { view, fields, values, state, navigation }) {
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
        state.addEffect({ kind: "open", value: target, ...(action.record.application ? { application: action.record.application } : {}) });
      }
      await props.onOpen?.(target);
      return;
    case "showinfinder":
      if (target) {
        state.addEffect({ kind: "open", value: path.dirname(target) });
      }
      await props.onShow?.(target);
      return;
    case "copytoclipboard":
      state.addEffect({ kind: "copy", value: action.record.content ?? "" });
      await props.onCopy?.(props.content);
      return;
    case "paste":
      state.addEffect({ kind: "paste", value: action.record.content ?? "" });
      await props.onPaste?.(props.content);
      return;
    case "push":
      if (props.target) {
        navigation.push(props.target);
      }
      await props.onPush?.();
      return;
    case "submitform":
      await props.onSubmit?.(submittedValues(fields, values));
      return;
    default:
      await props.onAction?.();
  }
}

module.exports = { runAction };

"use strict";

const { valueFromText } = require("../rendering/formValueText");

// What the launcher sends for a form: its fields' texts by field id, with the
// request that changed them, ran an action or submitted the form.

// The values a form's submit handler receives, by field id: what the launcher
// sent, else the field's current value.
function submittedValues(fields, sent) {
  const values = {};
  for (const field of fields) {
    if (field.kind !== "description" && field.kind !== "separator") {
      const text = typeof sent[field.id] === "string" ? sent[field.id] : field.text;
      values[field.id] = valueFromText(field.kind, text ?? "");
    }
  }
  return values;
}

// The view keeps what the user typed: the next document shows it.
function takeFormValues(view, fields, sent) {
  for (const field of fields) {
    if (typeof sent[field.id] === "string") {
      view.formValues[field.id] = sent[field.id];
    }
  }
}

// Each field whose text changed hears its new value.
async function changeFormFields(view, fields, sent) {
  for (const field of fields) {
    const text = sent[field.id];
    if (typeof text !== "string" || text === field.text) {
      continue;
    }
    view.formValues[field.id] = text;
    await field.node.props.onChange?.(valueFromText(field.kind, text));
  }
}

module.exports = { submittedValues, takeFormValues, changeFormFields };

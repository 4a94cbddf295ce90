"use strict";

const React = require("react");
const { useLatest } = require("./sameValue");

const FormValidation = Object.freeze({ Required: "required" });

const requiredMessage = "This field is required.";

// What clears a field that holds `value`: the empty value of its kind.
function emptyLike(value) {
  if (typeof value === "string") {
    return "";
  }
  if (typeof value === "boolean") {
    return false;
  }
  return Array.isArray(value) ? [] : undefined;
}

function isEmpty(value) {
  return value === undefined || value === null || value === "" || (Array.isArray(value) && value.length === 0);
}

// The error a field's rule gives its value; none when the value passes.
function validationError(rule, value) {
  if (rule === FormValidation.Required) {
    return isEmpty(value) ? requiredMessage : undefined;
  }
  if (typeof rule === "function") {
    const error = rule(value);
    return error ? String(error) : undefined;
  }
  return undefined;
}

// A form's values, their validation and submission. `itemProps[id]` are the
// props of the field `id`: { id, value, onChange, error, onBlur }. Errors show
// on their fields; a field with an error is checked again as it changes.
function useForm({ onSubmit, initialValues = {}, validation = {} } = {}) {
  const [values, setValues] = React.useState(initialValues);
  const [errors, setErrors] = React.useState({});
  const latest = useLatest({ onSubmit, initialValues, validation, values, errors });

  const setValidationError = React.useCallback((id, error) => {
    setErrors((previous) => ({ ...previous, [id]: error || undefined }));
  }, []);

  const check = React.useCallback(
    (id, value) => setValidationError(id, validationError(latest.current.validation[id], value)),
    [latest, setValidationError],
  );

  const setValue = React.useCallback(
    (id, value) => {
      setValues((previous) => ({ ...previous, [id]: value }));
      if (latest.current.errors[id]) {
        check(id, value);
      }
    },
    [check, latest],
  );

  // Submits when every field passes; else shows the errors and submits nothing.
  const handleSubmit = React.useCallback(
    (submitted) => {
      const all = { ...latest.current.values, ...submitted };
      const found = {};
      for (const [id, rule] of Object.entries(latest.current.validation)) {
        const error = validationError(rule, all[id]);
        if (error) {
          found[id] = error;
        }
      }
      setErrors(found);
      if (Object.keys(found).length > 0) {
        return false;
      }
      return latest.current.onSubmit?.(all);
    },
    [latest],
  );

  // Fields the new values leave out are cleared, not left as they were.
  const reset = React.useCallback(
    (nextValues) => {
      const cleared = Object.fromEntries(Object.entries(latest.current.values).map(([id, value]) => [id, emptyLike(value)]));
      setValues({ ...cleared, ...(nextValues ?? latest.current.initialValues) });
      setErrors({});
    },
    [latest],
  );

  // The launcher moves the focus itself: there is no field focus to set.
  const focus = React.useCallback(() => {}, []);

  const itemProps = new Proxy(
    {},
    {
      get(_target, id) {
        if (typeof id !== "string") {
          return undefined;
        }
        return {
          id,
          value: values[id],
          error: errors[id],
          onChange: (value) => setValue(id, value),
          onBlur: (event) => check(id, event?.target?.value ?? latest.current.values[id]),
        };
      },
    },
  );

  return { handleSubmit, itemProps, values, setValue, setValidationError, reset, focus };
}

module.exports = { useForm, FormValidation };

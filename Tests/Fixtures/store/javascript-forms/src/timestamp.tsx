import { Action, ActionPanel, Form } from "@raycast/api";
import { useState } from "react";

const parts = ["Year", "Month", "Day", "Hours", "Minutes", "Seconds"] as const;
type Part = (typeof parts)[number];

export default function Command() {
  const [values, setValues] = useState<Partial<Record<Part, string>>>({});
  const number = (part: Part) => Number(values[part] || "0");
  const seconds =
    Date.UTC(number("Year"), number("Month") - 1, number("Day"), number("Hours"), number("Minutes"), number("Seconds")) /
    1000;
  return (
    <Form
      actions={
        <ActionPanel>
          <Action.CopyToClipboard title="Copy Timestamp" content={String(seconds)} />
        </ActionPanel>
      }
    >
      {parts.map((part) => (
        <Form.TextField
          key={part}
          id={part.toLowerCase()}
          title={part}
          placeholder={part === "Year" ? "2024" : "0"}
          value={values[part] ?? ""}
          onChange={(value) => setValues((current) => ({ ...current, [part]: value }))}
        />
      ))}
    </Form>
  );
}

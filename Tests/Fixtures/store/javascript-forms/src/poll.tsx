import { Action, ActionPanel, Form } from "@raycast/api";
import { useState } from "react";

export default function Command() {
  const [options, setOptions] = useState<string[]>([""]);
  const [pick, setPick] = useState<string>();

  function change(index: number, value: string) {
    setOptions((current) => {
      const next = current.map((option, at) => (at === index ? value : option));
      return next[next.length - 1] === "" ? next : [...next, ""];
    });
  }

  const filled = options.filter((option) => option !== "");
  return (
    <Form
      actions={
        <ActionPanel>
          <Action.CopyToClipboard title="Copy Poll" content={`${filled.join(", ")}; picked ${pick ?? filled[0] ?? "nothing"}`} />
        </ActionPanel>
      }
    >
      {options.map((option, index) => (
        <Form.TextField
          key={index}
          id={`option-${index}`}
          title={`Option ${index + 1}`}
          placeholder="A place to eat"
          value={option}
          onChange={(value) => change(index, value)}
        />
      ))}
      <Form.Dropdown id="pick" title="Pick" value={pick} onChange={setPick}>
        {filled.map((option) => (
          <Form.Dropdown.Item key={option} value={option} title={option} />
        ))}
      </Form.Dropdown>
    </Form>
  );
}

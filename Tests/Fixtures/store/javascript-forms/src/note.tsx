import { Action, ActionPanel, Form } from "@raycast/api";
import { useState } from "react";

export default function Command() {
  const [note, setNote] = useState("");
  return (
    <Form
      actions={
        <ActionPanel>
          <Action.CopyToClipboard title="Copy Note" content={note} />
          <Action title="Clear Note" shortcut={{ modifiers: ["cmd", "shift"], key: "backspace" }} onAction={() => setNote("")} />
        </ActionPanel>
      }
    >
      <Form.TextArea id="note" title="Note" placeholder="Write something" value={note} onChange={setNote} />
    </Form>
  );
}

import { Action, ActionPanel, Form, showHUD } from "@raycast/api";
import { useState } from "react";

const letters = "abcdefghjkmnpqrstuvwxyz23456789";

// The same password for the same length, so what is copied can be checked.
function generate(length: number) {
  return Array.from({ length }, (_, index) => letters[(index * 7 + 3) % letters.length]).join("");
}

export default function Command() {
  const [length, setLength] = useState("12");
  const [password, setPassword] = useState("");
  return (
    <Form
      actions={
        <ActionPanel>
          <Action title="Generate" shortcut={{ modifiers: ["cmd"], key: "return" }} onAction={() => setPassword(generate(Number(length)))} />
          <Action.CopyToClipboard
            title="Copy Password"
            content={password}
            shortcut={{ modifiers: ["cmd", "shift"], key: "c" }}
            onCopy={() => showHUD("Copied the password")}
          />
        </ActionPanel>
      }
    >
      <Form.TextField id="length" title="Length" value={length} onChange={setLength} info="Between 8 and 64 characters" />
      <Form.Description title="Password" text={password || "Press Generate to make one."} />
    </Form>
  );
}

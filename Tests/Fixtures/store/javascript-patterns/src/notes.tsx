import { Action, ActionPanel, Alert, Clipboard, confirmAlert, Icon, List, showToast } from "@raycast/api";
import { useState } from "react";

export default function Command() {
  const [notes, setNotes] = useState(["Buy milk", "Call Ada", "Water plants"]);

  async function remove(note: string) {
    const confirmed = await confirmAlert({
      title: `Delete "${note}"?`,
      primaryAction: { title: "Delete", style: Alert.ActionStyle.Destructive },
    });
    if (confirmed) {
      setNotes((current) => current.filter((each) => each !== note));
      await showToast({ title: `Deleted ${note}` });
    }
  }

  return (
    <List searchBarPlaceholder="Search notes">
      {notes.map((note) => (
        <List.Item
          key={note}
          title={note}
          actions={
            <ActionPanel>
              <Action title="Copy Note" icon={Icon.CopyClipboard} onAction={() => Clipboard.copy(note)} />
              <Action title="Delete Note" icon={Icon.Trash} style={Action.Style.Destructive} onAction={() => remove(note)} />
            </ActionPanel>
          }
        />
      ))}
    </List>
  );
}

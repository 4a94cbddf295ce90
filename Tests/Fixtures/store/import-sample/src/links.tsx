import { Action, ActionPanel, List } from "@raycast/api";

export default function Command() {
  return (
    <List>
      <List.Item title="Guide" subtitle="Read the guide" actions={<ActionPanel><Action.OpenInBrowser url="https://guide.example" /></ActionPanel>} />
      <List.Item title="Changelog" />
    </List>
  );
}

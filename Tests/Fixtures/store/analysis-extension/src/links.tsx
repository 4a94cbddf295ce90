import { ActionPanel, Action, List } from "@raycast/api";

export default function Command() {
  return (
    <List>
      <List.Item title="Documentation" subtitle="Read the guide" actions={<ActionPanel><Action.OpenInBrowser url="https://docs.example" /></ActionPanel>} />
      <List.Item title={dynamicTitle} />
      <List.Item onAction={() => go()} title="Hidden" />
      <List.Item title="Changelog" />
    </List>
  );
}

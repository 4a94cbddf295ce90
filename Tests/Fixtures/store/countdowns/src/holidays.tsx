import { List } from "@raycast/api";

export default function Command() {
  return (
    <List searchBarPlaceholder="Search holidays">
      <List.Item title="Labour Day" subtitle="1 May" />
      <List.Item title="Midsummer Eve" subtitle="23 June" />
      <List.Item title="Christmas Day" subtitle="25 December" />
    </List>
  );
}

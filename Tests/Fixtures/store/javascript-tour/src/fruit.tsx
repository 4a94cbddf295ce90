import { Action, ActionPanel, Color, Icon, List } from "@raycast/api";

const fruit = [
  { name: "Apple", colour: "red", stock: 3, season: "Autumn" },
  { name: "Banana", colour: "yellow", stock: 0, season: "All year" },
];

export default function Command() {
  return (
    <List searchBarPlaceholder="Search fruit">
      <List.Section title="In the bowl" subtitle={`${fruit.length}`}>
        {fruit.map((item) => (
          <List.Item
            key={item.name}
            title={item.name}
            subtitle={item.colour}
            icon={{ source: Icon.Circle, tintColor: item.stock > 0 ? Color.Green : Color.Red }}
            accessories={[{ text: `${item.stock} left` }, { tag: { value: item.season, color: Color.Orange } }]}
            actions={
              <ActionPanel>
                <Action.CopyToClipboard content={item.name} />
                <Action.OpenInBrowser url={`https://en.wikipedia.org/wiki/${item.name}`} />
              </ActionPanel>
            }
          />
        ))}
      </List.Section>
    </List>
  );
}

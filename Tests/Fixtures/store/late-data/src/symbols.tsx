import { Action, ActionPanel, List } from "@raycast/api";
import { useState } from "react";

// What each symbol stands for is the command's own knowledge: the rows show
// none of it, so only the command can match it.
const symbols = [
  { title: "Palette", tags: ["art", "paint", "colour"] },
  { title: "Rocket", tags: ["launch", "space"] },
  { title: "Sculpture", tags: ["art", "stone"] },
  { title: "Anchor", tags: ["sea", "harbour"] },
];

export default function Command() {
  const [searchText, setSearchText] = useState("");
  const query = searchText.trim().toLowerCase();
  const shown = symbols
    .filter((symbol) => query === "" || symbol.tags.some((tag) => tag.startsWith(query)))
    .sort((a, b) => (query === "" ? 0 : b.title.localeCompare(a.title)));
  return (
    <List filtering={false} onSearchTextChange={setSearchText} searchBarPlaceholder="Search by meaning">
      {shown.map((symbol) => (
        <List.Item
          key={symbol.title}
          title={symbol.title}
          actions={
            <ActionPanel>
              <Action.CopyToClipboard content={symbol.title} />
            </ActionPanel>
          }
        />
      ))}
    </List>
  );
}

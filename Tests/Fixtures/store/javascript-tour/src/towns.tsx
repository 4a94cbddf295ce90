import { List } from "@raycast/api";
import { useEffect, useState } from "react";

const towns = ["Bergen", "Oslo", "Tromsø", "Trondheim"];

export default function Command() {
  const [searchText, setSearchText] = useState("");
  const [shown, setShown] = useState<string[] | null>(null);
  useEffect(() => {
    setShown(towns.filter((town) => town.toLowerCase().includes(searchText.toLowerCase())));
  }, [searchText]);
  return (
    <List isLoading={shown === null} onSearchTextChange={setSearchText} searchBarPlaceholder="Search towns">
      {(shown ?? []).map((town) => (
        <List.Item key={town} title={town} />
      ))}
    </List>
  );
}

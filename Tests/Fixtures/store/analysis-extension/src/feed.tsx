import { List } from "@raycast/api";
import { useFetch } from "@raycast/utils";

export default function Command() {
  const { data } = useFetch<Entry[]>("https://feed.example/entries.json");
  return <List>{data?.map((entry) => <List.Item key={entry.url} title={entry.title} />)}</List>;
}

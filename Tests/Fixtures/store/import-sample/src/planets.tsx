import { List } from "@raycast/api";
import { planets } from "./planet-names";

export default function Command() {
  return <List>{planets.map((name) => <List.Item key={name} title={name} />)}</List>;
}

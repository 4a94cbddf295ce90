import { Icon, List } from "@raycast/api";

const departures = ["07:15", "09:40", "12:05", "16:30"];

export default function Command() {
  return (
    <List searchBarPlaceholder="Search departures">
      {departures.map((time) => (
        <List.Item key={time} title="Ferry to Bergen" subtitle={time} icon={Icon.Boat} />
      ))}
    </List>
  );
}

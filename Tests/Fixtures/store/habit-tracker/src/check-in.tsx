import { environment, LaunchType, launchCommand, List } from "@raycast/api";
import { useLocalStorage } from "@raycast/utils";
import { useEffect } from "react";

// Checks in for the day: counts once as soon as it opens, and lists the habits
// kept; with none kept yet it hands over to the list of habits, which says why.
export default function Command() {
  const { value: habits, isLoading } = useLocalStorage<string[]>("habits", []);

  useEffect(() => {
    launchCommand({
      name: "increment",
      type: LaunchType.Background,
      extensionName: environment.extensionName,
      ownerOrAuthorName: environment.ownerOrAuthorName,
    });
  }, []);

  useEffect(() => {
    if (!isLoading && (habits ?? []).length === 0) {
      launchCommand({ name: "habits", type: LaunchType.UserInitiated, context: { message: "Add a habit to check in" } });
    }
  }, [isLoading, habits]);

  return (
    <List isLoading={isLoading} searchBarPlaceholder={`Check in with ${environment.extensionName} by ${environment.ownerOrAuthorName}`}>
      {(habits ?? []).map((habit) => (
        <List.Item key={habit} title={habit} subtitle={environment.commandName} />
      ))}
    </List>
  );
}

import { Action, ActionPanel, Icon, LaunchProps, List, openExtensionPreferences } from "@raycast/api";
import { useLocalStorage } from "@raycast/utils";

// The habits kept, with the list's own actions to add one, which its empty view
// offers; a list launched by another command says why in its search bar.
export default function Command(props: LaunchProps<{ launchContext: { message?: string } }>) {
  const { value: habits, setValue, isLoading } = useLocalStorage<string[]>("habits", []);
  const listActions = (
    <ActionPanel>
      <Action title="Add Reading" icon={Icon.Plus} onAction={() => setValue([...(habits ?? []), "Reading"])} />
      <Action title="Open Tracker Settings" icon={Icon.Gear} onAction={openExtensionPreferences} />
    </ActionPanel>
  );
  return (
    <List isLoading={isLoading} actions={listActions} searchBarPlaceholder={props.launchContext?.message ?? "Search habits"}>
      <List.EmptyView title="No habits yet" description="Add one from the actions." icon={Icon.Checkmark} />
      {(habits ?? []).map((habit) => (
        <List.Item key={habit} title={habit} />
      ))}
    </List>
  );
}

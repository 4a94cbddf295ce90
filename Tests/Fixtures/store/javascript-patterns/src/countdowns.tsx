import { Action, ActionPanel, Icon, List } from "@raycast/api";
import { useLocalStorage } from "@raycast/utils";

type Countdown = { title: string; date: string };

export default function Command() {
  const { value: countdowns, setValue, isLoading } = useLocalStorage<Countdown[]>("countdowns", []);

  async function addNewYear() {
    await setValue([...(countdowns ?? []), { title: "New Year", date: "2027-01-01" }]);
  }

  return (
    <List isLoading={isLoading}>
      <List.EmptyView
        title="No countdowns yet"
        description="Add one to count the days down."
        icon={Icon.Clock}
        actions={
          <ActionPanel>
            <Action title="Add New Year" icon={Icon.Plus} onAction={addNewYear} />
          </ActionPanel>
        }
      />
      {(countdowns ?? []).map((countdown) => (
        <List.Item key={countdown.title} title={countdown.title} subtitle={countdown.date} />
      ))}
    </List>
  );
}

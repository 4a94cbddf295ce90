import { Action, ActionPanel, Form, List, LocalStorage, showToast, Toast, useNavigation } from "@raycast/api";
import { useEffect, useState } from "react";

type Countdown = { name: string; date: string };

function daysUntil(date: string): number {
  return Math.ceil((new Date(date).getTime() - Date.now()) / 86_400_000);
}

function CreateCountdown(props: { onCreate: (countdown: Countdown) => Promise<void> }) {
  const { pop } = useNavigation();

  async function handleSubmit(values: Countdown) {
    if (!values.name) {
      await showToast({ style: Toast.Style.Failure, title: "Give the countdown a name" });
      return;
    }
    await props.onCreate({ name: values.name, date: values.date });
    pop();
  }

  return (
    <Form
      navigationTitle="New Countdown"
      actions={
        <ActionPanel>
          <Action.SubmitForm title="Save Countdown" onSubmit={handleSubmit} />
        </ActionPanel>
      }
    >
      <Form.TextField id="name" title="Name" placeholder="Vacation" />
      <Form.TextField id="date" title="Date" placeholder="2026-07-01" />
    </Form>
  );
}

export default function Command() {
  const [countdowns, setCountdowns] = useState<Countdown[]>();

  useEffect(() => {
    LocalStorage.getItem<string>("countdowns").then((stored) => setCountdowns(stored ? JSON.parse(stored) : []));
  }, []);

  async function add(countdown: Countdown) {
    const next = [...(countdowns ?? []), countdown];
    setCountdowns(next);
    await LocalStorage.setItem("countdowns", JSON.stringify(next));
  }

  const actions = (
    <ActionPanel>
      <Action.Push title="New Countdown" target={<CreateCountdown onCreate={add} />} />
    </ActionPanel>
  );

  return (
    <List isLoading={countdowns === undefined} searchBarPlaceholder="Search countdowns">
      <List.EmptyView title="No countdowns yet" description="Press Return to add one." actions={actions} />
      {(countdowns ?? []).map((countdown) => (
        <List.Item
          key={countdown.name}
          title={countdown.name}
          subtitle={countdown.date}
          accessories={[{ text: `${daysUntil(countdown.date)} days` }]}
          actions={actions}
        />
      ))}
    </List>
  );
}

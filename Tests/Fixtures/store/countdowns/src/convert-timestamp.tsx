import { Action, ActionPanel, Clipboard, Form, showHUD } from "@raycast/api";

type Values = { timestamp: string };

export default function Command() {
  async function handleSubmit(values: Values) {
    const date = new Date(Number(values.timestamp) * 1000);
    await Clipboard.copy(date.toISOString());
    await showHUD(`Copied ${date.toISOString()}`);
  }

  return (
    <Form
      actions={
        <ActionPanel>
          <Action.SubmitForm title="Convert" onSubmit={handleSubmit} />
        </ActionPanel>
      }
    >
      <Form.TextField id="timestamp" title="Timestamp" placeholder="1700000000" />
    </Form>
  );
}

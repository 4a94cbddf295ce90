import { Action, ActionPanel, Form, showToast, Toast } from "@raycast/api";

type Values = { title: string; priority: string; pinned: boolean; due: Date | null };

export default function Command() {
  async function submit(values: Values) {
    await showToast({
      style: values.title ? Toast.Style.Success : Toast.Style.Failure,
      title: `Saved ${values.title}`,
      message: `${values.priority}, ${values.pinned ? "pinned" : "not pinned"}, due ${values.due?.toISOString() ?? "never"}`,
    });
  }
  return (
    <Form
      navigationTitle="New Note"
      actions={
        <ActionPanel>
          <Action.SubmitForm title="Save Note" onSubmit={submit} />
        </ActionPanel>
      }
    >
      <Form.TextField id="title" title="Title" placeholder="What to remember" />
      <Form.Dropdown id="priority" title="Priority" defaultValue="normal">
        <Form.Dropdown.Item value="low" title="Low" />
        <Form.Dropdown.Item value="normal" title="Normal" />
        <Form.Dropdown.Item value="high" title="High" />
      </Form.Dropdown>
      <Form.Checkbox id="pinned" label="Pinned" defaultValue={false} />
      <Form.DatePicker id="due" title="Due" type={Form.DatePicker.Type.Date} />
    </Form>
  );
}

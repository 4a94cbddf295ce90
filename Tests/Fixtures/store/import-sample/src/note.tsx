import { Action, ActionPanel, Form } from "@raycast/api";

export default function Command() {
  return (
    <Form actions={<ActionPanel><Action.SubmitForm title="Save" /></ActionPanel>}>
      <Form.TextField id="title" title="Title" placeholder="A title" />
      <Form.Checkbox id="pin" label="Pin" defaultValue={true} />
    </Form>
  );
}

import { Action, ActionPanel, Form } from "@raycast/api";

export default function Command() {
  return (
    <Form actions={<ActionPanel><Action.SubmitForm title="Save" /></ActionPanel>}>
      <Form.TextArea id="body" title="Body" placeholder="Write here" />
      <Form.Checkbox id="pin" label="Pin" defaultValue="true" />
    </Form>
  );
}

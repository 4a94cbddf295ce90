import { Action, ActionPanel, Form, showHUD } from "@raycast/api";

type Values = {
  recipient: string;
  size: string;
  fragile: boolean;
  sendOn: Date | null;
  labels: string[];
  code: string;
  photos: string[];
};

export default function Command() {
  async function send(values: Values) {
    await showHUD(
      `Sending a ${values.size} parcel to ${values.recipient}${values.fragile ? ", fragile" : ""} on ` +
        `${values.sendOn?.toISOString().slice(0, 10) ?? "no day"} with ${values.labels.join("+") || "no labels"}`,
    );
  }
  return (
    <Form
      navigationTitle="Send Parcel"
      actions={
        <ActionPanel>
          <Action.SubmitForm title="Send" onSubmit={send} />
        </ActionPanel>
      }
    >
      <Form.Description
        title="How it works"
        text="Fill in who the parcel is for and how big it is. Copy an address before you run the command, or leave the field blank to paste something new."
      />
      <Form.TextField id="recipient" title="Recipient" placeholder="Who receives it" info="As written on the door" storeValue />
      <Form.Separator />
      <Form.Dropdown id="size" title="Size" defaultValue="medium">
        <Form.Dropdown.Item value="small" title="Small" />
        <Form.Dropdown.Item value="medium" title="Medium" />
        <Form.Dropdown.Item value="large" title="Large" />
      </Form.Dropdown>
      <Form.Checkbox id="fragile" title="Handling" label="Fragile" />
      <Form.DatePicker id="sendOn" title="Send On" type={Form.DatePicker.Type.Date} />
      <Form.TagPicker id="labels" title="Labels">
        <Form.TagPicker.Item value="express" title="Express" />
        <Form.TagPicker.Item value="insured" title="Insured" />
      </Form.TagPicker>
      <Form.PasswordField id="code" title="Locker Code" placeholder="Four digits" />
      <Form.FilePicker id="photos" title="Photos" />
    </Form>
  );
}

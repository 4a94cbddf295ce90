import { Action, ActionPanel, Form, LocalStorage, showHUD } from "@raycast/api";
import { FormValidation, useForm } from "@raycast/utils";

type NoteValues = { title: string; body: string };

export default function Command() {
  const { handleSubmit, itemProps } = useForm<NoteValues>({
    async onSubmit(values) {
      await LocalStorage.setItem(`note:${values.title}`, values.body);
      await showHUD(`Saved ${values.title}`);
    },
    validation: { title: FormValidation.Required },
  });
  return (
    <Form
      actions={
        <ActionPanel>
          <Action.SubmitForm title="Save Note" onSubmit={handleSubmit} />
        </ActionPanel>
      }
    >
      <Form.TextField title="Title" placeholder="What it is about" {...itemProps.title} />
      <Form.TextArea title="Body" {...itemProps.body} />
    </Form>
  );
}

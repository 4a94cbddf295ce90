import { Action, ActionPanel, Form, showHUD } from "@raycast/api";
import { FormValidation, useForm } from "@raycast/utils";

type Values = { name: string; email: string; terms: boolean };

export default function Command() {
  const { handleSubmit, itemProps } = useForm<Values>({
    async onSubmit(values) {
      await showHUD(`Welcome, ${values.name}`);
    },
    validation: {
      name: FormValidation.Required,
      email: (value) => (value && !value.includes("@") ? "Type an email address." : undefined),
      terms: (value) => (value ? undefined : "Accept the terms to sign up."),
    },
  });
  return (
    <Form
      actions={
        <ActionPanel>
          <Action.SubmitForm title="Sign Up" onSubmit={handleSubmit} />
        </ActionPanel>
      }
    >
      <Form.TextField title="Name" placeholder="Ada Lovelace" {...itemProps.name} />
      <Form.TextField title="Email" placeholder="ada@example.com" {...itemProps.email} />
      <Form.Checkbox title="Terms" label="I accept the terms" {...itemProps.terms} />
    </Form>
  );
}

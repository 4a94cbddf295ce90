import { Action, ActionPanel, Form, showToast, Toast } from "@raycast/api";

const countries = [
  "Argentina", "Australia", "Austria", "Belgium", "Bolivia", "Brazil", "Canada", "Chile", "China", "Colombia",
  "Denmark", "Ecuador", "Egypt", "Finland", "France", "Germany", "Greece", "Iceland", "India", "Ireland",
  "Italy", "Japan", "Kenya", "Mexico", "Morocco", "Norway", "Paraguay", "Peru", "Portugal", "Spain",
  "Sweden", "Uruguay", "Venezuela", "Zambia",
];

export default function Command() {
  async function ship(values: { street: string; city: string; country: string }) {
    await showToast({ style: Toast.Style.Success, title: `Shipping to ${values.city}, ${values.country}` });
  }
  return (
    <Form
      actions={
        <ActionPanel>
          <Action.SubmitForm title="Ship" onSubmit={ship} />
        </ActionPanel>
      }
    >
      <Form.TextField id="street" title="Street" placeholder="12 Harbour Road" />
      <Form.TextField id="city" title="City" placeholder="Montevideo" />
      <Form.TextArea id="directions" title="Directions" placeholder="Where to leave it" />
      <Form.Dropdown id="country" title="Country" defaultValue="Argentina">
        {countries.map((name) => (
          <Form.Dropdown.Item key={name} value={name} title={name} />
        ))}
      </Form.Dropdown>
    </Form>
  );
}

import { getPreferenceValues, LaunchProps, List } from "@raycast/api";

interface Preferences {
  rate: string;
  decimals: string;
}

export default function Command(props: LaunchProps<{ arguments: Arguments.Convert }>) {
  const { amount, from, to } = props.arguments;
  const { rate, decimals } = getPreferenceValues<Preferences>();
  const converted = (Number(amount) * Number(rate)).toFixed(Number(decimals));

  return (
    <List searchBarPlaceholder="Search the conversion">
      <List.Item title="Amount" subtitle={`${amount} ${from}`} />
      <List.Item title="Converted" subtitle={`${converted} ${to}`} />
      <List.Item title="Rate" subtitle={`1 ${from} = ${rate} ${to}`} />
    </List>
  );
}

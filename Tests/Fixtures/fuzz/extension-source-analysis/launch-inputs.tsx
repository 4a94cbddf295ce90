import { getPreferenceValues, LaunchProps, List } from "@raycast/api";

export default function Command({ arguments: { port }, launchContext }: LaunchProps) {
  const { unit, ...rest } = getPreferenceValues<{ unit: string }>();
  const city = props?.["arguments"].city ?? launchContext?.city;
  return (
    <List navigationTitle={`Ferries from ${port}`}>
      {/* first */}
      <List.Item key="a" title="Bergen" icon={Icon.Boat} accessories={[{ text: unit }, { tag: { value: "x", color: Color.Red } }]} />
      {["07:15", "09:40"].map((time) => <List.Item key={time} title="Ferry" subtitle={time} {...rest} />)}
      {city && <List.Item title="Here" subtitle={`${city}`} />}
    </List>
  );
}

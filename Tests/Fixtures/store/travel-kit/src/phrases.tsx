import { Color, Icon, List } from "@raycast/api";

export default function Command() {
  return (
    <List searchBarPlaceholder="Search phrases">
      <List.Section title="Norwegian">
        <List.Item title="Takk" subtitle="Thank you" icon={Icon.SpeechBubble} accessories={[{ tag: { value: "polite", color: Color.Green } }]} />
        {/* The one everybody needs */}
        <List.Item title="Unnskyld" subtitle="Excuse me" icon={Icon.SpeechBubble} />
      </List.Section>
    </List>
  );
}

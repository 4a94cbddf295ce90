import { Action, ActionPanel, Color, Detail } from "@raycast/api";

export default function Command() {
  return (
    <Detail
      navigationTitle="Oslo"
      markdown={"# Sunny\nA clear day."}
      metadata={
        <Detail.Metadata>
          <Detail.Metadata.Label title="Temperature" text={{ value: "21 °C", color: Color.Orange }} />
          <Detail.Metadata.Separator />
          <Detail.Metadata.TagList title="Wind">
            <Detail.Metadata.TagList.Item text="Light" color={Color.Green} />
          </Detail.Metadata.TagList>
          <Detail.Metadata.Link title="Source" text="Met" target="https://www.met.no" />
        </Detail.Metadata>
      }
      actions={
        <ActionPanel>
          <Action.OpenInBrowser url="https://www.met.no" />
        </ActionPanel>
      }
    />
  );
}

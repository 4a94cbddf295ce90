import { LaunchProps, List } from "@raycast/api";
import { useCachedPromise } from "@raycast/utils";

async function latestRun(server: string): Promise<string[]> {
  const response = await fetch(`${server}/runs`);
  return (await response.json()) as string[];
}

export default function Command(props: LaunchProps<{ arguments: { server: string } }>) {
  const { data, isLoading } = useCachedPromise(latestRun, [props.arguments.server]);
  return (
    <List isLoading={isLoading}>
      {(data ?? []).map((title) => (
        <List.Item key={title} title={title} />
      ))}
    </List>
  );
}

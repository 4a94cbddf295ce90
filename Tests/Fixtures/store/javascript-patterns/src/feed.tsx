import { LaunchProps, List } from "@raycast/api";
import { useFetch } from "@raycast/utils";

type Page = { entries: string[]; next: boolean };

export default function Command(props: LaunchProps<{ arguments: { server: string } }>) {
  const { isLoading, data, pagination } = useFetch(
    (options) => `${props.arguments.server}/entries?page=${options.page}`,
    { mapResult: (page: Page) => ({ data: page.entries, hasMore: page.next }) },
  );
  return (
    <List isLoading={isLoading} pagination={pagination}>
      {(data ?? []).map((entry) => (
        <List.Item key={entry} title={entry} />
      ))}
    </List>
  );
}

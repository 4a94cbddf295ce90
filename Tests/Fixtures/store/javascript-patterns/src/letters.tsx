import { List } from "@raycast/api";
import { usePromise } from "@raycast/utils";

const letters = "ABCDEFGHIJ".split("");
const pageSize = 4;

export default function Command() {
  const { isLoading, data, pagination } = usePromise(
    () => async (options: { page: number }) => {
      const start = options.page * pageSize;
      return { data: letters.slice(start, start + pageSize), hasMore: start + pageSize < letters.length };
    },
    [],
  );
  return (
    <List isLoading={isLoading} pagination={pagination}>
      {(data ?? []).map((letter) => (
        <List.Item key={letter} title={`Letter ${letter}`} />
      ))}
    </List>
  );
}

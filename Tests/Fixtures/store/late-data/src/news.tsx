import { Action, ActionPanel, getPreferenceValues, List } from "@raycast/api";
import { showFailureToast } from "@raycast/utils";
import { useEffect, useState } from "react";

const pinned = "Welcome back";

export default function Command() {
  const { server } = getPreferenceValues<{ server: string }>();
  const [entries, setEntries] = useState<string[]>([pinned]);
  const [isLoading, setIsLoading] = useState(true);
  useEffect(() => {
    fetch(`${server}/news`)
      .then(async (response) => {
        if (!response.ok) {
          throw new Error(`The server answered ${response.status}`);
        }
        const news = (await response.json()) as string[];
        setEntries([pinned, ...news]);
      })
      .catch((error) => showFailureToast(error, { title: "Could not load the news" }))
      .finally(() => setIsLoading(false));
  }, [server]);
  return (
    <List isLoading={isLoading}>
      {entries.map((entry) => (
        <List.Item
          key={entry}
          title={entry}
          actions={
            <ActionPanel>
              <Action.CopyToClipboard title="Copy Headline" content={entry} />
            </ActionPanel>
          }
        />
      ))}
    </List>
  );
}

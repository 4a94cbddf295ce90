import { LocalStorage, MenuBarExtra, open } from "@raycast/api";
import { usePromise } from "@raycast/utils";

export default function Command() {
  const { data, isLoading } = usePromise(async () => {
    const stored = await LocalStorage.getItem<string>("countdowns");
    return stored ? (JSON.parse(stored) as { name: string; date: string }[]) : [];
  });
  const next = data?.[0];
  return (
    <MenuBarExtra isLoading={isLoading} title={next ? `${next.name} ${next.date}` : "No countdowns"}>
      <MenuBarExtra.Item title="Open Countdowns" onAction={() => open("raycast://extensions/kestrovane/countdowns/countdowns")} />
    </MenuBarExtra>
  );
}

import { LaunchProps, LocalStorage, showHUD, updateCommandMetadata } from "@raycast/api";

type Change = { delta?: number; reset?: boolean };

// Counts once more, or as the command that launched it asks, and shows the
// count as its subtitle in the search.
export default async function Command(props: LaunchProps<{ launchContext: Change }>) {
  const change = props.launchContext ?? {};
  const count = Number((await LocalStorage.getItem<number>("count")) ?? 0);
  const next = change.reset ? 0 : Math.max(0, count + (change.delta ?? 1));
  await LocalStorage.setItem("count", next);
  await updateCommandMetadata({ subtitle: next === 0 ? null : `${next} today` });
  await showHUD(`Count: ${next}`);
}

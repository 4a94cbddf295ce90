import { open, getPreferenceValues } from "@raycast/api";

export default async function Command(props: { arguments: { url: string } }) {
  const prefs = getPreferenceValues<Preferences>();
  await open(props.arguments.url);
}

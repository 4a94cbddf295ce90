import { Clipboard, showHUD, confirmAlert, getPreferenceValues } from "@raycast/api";
const greeting = 'Hello\n';
const prefs = getPreferenceValues<Preferences>();
export default async function Command(props) {
  if (await confirmAlert({ title: "Sure?", primaryAction: { title: 'Go' } })) {
    await Clipboard.copy(props.arguments.query);
    await showHUD(greeting);
  }
  const note = await LocalStorage.getItem<string>(KEY);
  const quotes = ['a', "b", `c`, greeting];
  const pick = quotes[Math.floor(Math.random() * quotes.length)];
}

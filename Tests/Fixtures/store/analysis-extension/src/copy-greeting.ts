import { Clipboard, showHUD, confirmAlert } from "@raycast/api";

const greeting = "Hello from Kestrovane";

export default async function Command() {
  if (await confirmAlert({ title: "Copy the greeting?", message: "It replaces the clipboard", primaryAction: { title: "Copy" } })) {
    await Clipboard.copy(greeting);
    await showHUD("Copied");
  }
}

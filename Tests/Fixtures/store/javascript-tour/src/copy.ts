import { Clipboard, showHUD } from "@raycast/api";

export default async function Command() {
  await Clipboard.copy("Hello from the tour");
  await showHUD("Copied the greeting");
}

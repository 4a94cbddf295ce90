import { Clipboard, showHUD } from "@raycast/api";

export default async function Command() {
  const text = await Clipboard.readText();
  await showHUD(text ? text.toUpperCase() : "The clipboard holds no text");
}

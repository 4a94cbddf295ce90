import { showHUD } from "@raycast/api";
import { runAppleScript } from "@raycast/utils";

export default async function Command() {
  await runAppleScript('tell application "Calendar" to activate');
  await showHUD("Opened Calendar");
}

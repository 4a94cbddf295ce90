import { showHUD } from "@raycast/api";
import { execFile } from "node:child_process";
import { promisify } from "node:util";

// Starts the macOS program and says it worked without waiting for it.
export default async function Command() {
  promisify(execFile)("osascript", ["-e", 'do shell script "caffeinate -di &> /dev/null &"']);
  await showHUD("Your Mac is caffeinated");
}

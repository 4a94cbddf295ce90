import { showHUD, showInFinder } from "@raycast/api";
import { homedir } from "node:os";
import { join } from "node:path";

export default async function Command() {
  await showInFinder(join(homedir(), "Documents", "notes.txt"));
  await showHUD("Revealed notes");
}

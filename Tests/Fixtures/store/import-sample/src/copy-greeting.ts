import { Clipboard } from "@raycast/api";

export default async function Command() {
  await Clipboard.copy("Hello from an import");
}

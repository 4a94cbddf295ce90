import { closeMainWindow, open } from "@raycast/api";

export default async function Command() {
  await open("https://handbook.example.com/start");
  await closeMainWindow();
}

import { showHUD } from "@raycast/api";

const colours = ["red", "green", "blue"];
const pick = colours[Math.floor(Math.random() * colours.length)];

export default async function Command() {
  await showHUD(pick);
}

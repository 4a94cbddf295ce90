import { Clipboard } from "@raycast/api";
import { extra } from "./lib/quotes";

const quotes = ["Stay curious", 'Ship small', `Read the logs`];
const pick = quotes[Math.floor(Math.random() * quotes.length)];

export default async function Command() {
  await Clipboard.copy(pick);
}

import { Detail, environment } from "@raycast/api";

export default function Command() {
  return <Detail markdown="# About\nVersion one" />;
}
const icon = environment.assetsPath + "/icon.png";

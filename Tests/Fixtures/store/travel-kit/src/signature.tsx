import { Detail, getPreferenceValues } from "@raycast/api";

export default function Command() {
  const { signature } = getPreferenceValues<{ signature: string }>();
  return <Detail markdown={signature} />;
}

import { Detail, getPreferenceValues } from "@raycast/api";
import { useFetch } from "@raycast/utils";

type Status = { state: string };

export default function Command() {
  const { server } = getPreferenceValues<{ server: string }>();
  const { data, isLoading } = useFetch<Status>(`${server}/status`);
  return <Detail isLoading={isLoading} markdown={data ? `Service: ${data.state}` : "Loading..."} />;
}

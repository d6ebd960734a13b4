/** A 2xx answer and the converter that turns its JSON body into the model. */
export class JsonApiResponse<T> {
  constructor(
    public readonly raw: Response,
    private readonly convert: (json: unknown) => T,
  ) {}

  async value(): Promise<T> {
    return this.convert(await this.raw.json());
  }
}
